/*
 * Draws a one-line progress bar on stderr, with the rate and time left measured from construction.
 * Updates within 200 ms of the last drawing are dropped; finish skips that limit, draws the full
 * bar and ends the line.
 */
#include "simulate/progress_bar.h"

#include <cstdio>
#include <string>

#include <fmt/format.h>

namespace simulate {

using Clock = std::chrono::steady_clock;

ProgressBar::ProgressBar(size_t total, bool shown)
    : total_(total), shown_(shown), start_(Clock::now()), lastDraw_(start_) {}

void ProgressBar::update(size_t done) {
  if (!shown_ || Clock::now() - lastDraw_ < std::chrono::milliseconds(200)) return;
  draw(done);
}

void ProgressBar::finish() {
  if (!shown_) return;
  draw(total_);
  std::fputs("\n", stderr);
}

void ProgressBar::draw(size_t done) {
  lastDraw_ = Clock::now();
  const double seconds = std::chrono::duration<double>(lastDraw_ - start_).count();
  const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
  // At 5 players a second with 700 to go this gives 140 s; done must not pass total_, as the
  // subtraction is unsigned.
  const double left = rate > 0 ? static_cast<double>(total_ - done) / rate : 0;
  constexpr size_t kWidth = 30;
  // 250 of 1000 fills 7 of the 30 places; a total of 0 shows a full bar instead of dividing by
  // zero.
  const size_t filled = total_ == 0 ? kWidth : done * kWidth / total_;
  const std::string bar = std::string(filled, '#') + std::string(kWidth - filled, '.');
  std::fputs(
      fmt::format("\r[{}] {}/{} players  {:.0f}/s  {:.0f} s left ", bar, done, total_, rate, left)
          .c_str(),
      stderr);
  std::fflush(stderr);
}

}  // namespace simulate
