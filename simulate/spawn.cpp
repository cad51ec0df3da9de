/*
 * Starts a program with posix_spawn, optionally in another folder, and waits for it. Captured
 * output runs through a pipe that is read to its end before the wait, since a child blocked on a
 * full pipe would never exit.
 */
#include "simulate/spawn.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace simulate {

namespace {

std::string drain(int fd) {
  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
    out.append(buffer, static_cast<size_t>(n));
  return out;
}

}  // namespace

int runProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& dir, std::string* captured) {
  std::vector<std::string> words = {program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into words, so words must not change until the spawn is done.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int pipeFds[2] = {-1, -1};
  if (captured != nullptr && pipe(pipeFds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  if (captured != nullptr) {
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  }
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (captured != nullptr) {
    // The parent's copy of the write end must go first: while it is open, read sees no end of file
    // and drain would hang.
    close(pipeFds[1]);
    if (spawned == 0) *captured = drain(pipeFds[0]);
    close(pipeFds[0]);
  }
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace simulate
