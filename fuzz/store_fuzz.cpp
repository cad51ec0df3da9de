// The saved-progress store against bytes from outside. The first byte chooses: a list of
// writes whose values must read back exactly, also after the store is opened again; or a
// file that must open as a store or be moved aside, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <variant>

#include "engine/reflect/value.h"
#include "engine/store/store.h"
#include "fuzz/fuzz_folder.h"
#include "tests/engine/store_contents.h"

namespace {

using engine::PersistentStore;
using Contents = enginetest::StoreContents;

// Reads an input a few bytes at a time; past its end every read is empty.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  [[nodiscard]] bool done() const { return at_ >= size_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::string text(size_t most) {
    const size_t length = std::min<size_t>(byte() % (most + 1), size_ - std::min(at_, size_));
    std::string out(reinterpret_cast<const char*>(data_ + at_), length);
    at_ += length;
    return out;
  }
  int number() {
    uint32_t n = 0;
    for (int i = 0; i < 4; ++i) n = (n << 8) | byte();
    return static_cast<int>(n);
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// What the store holds, each text also printed as a script's check prints it.
Contents readBack(const PersistentStore& store) {
  Contents contents = enginetest::contentsOf(store);
  for (const auto& [key, value] : contents) {
    if (const auto* text = std::get_if<std::string>(&value)) {
      (void)engine::Value::of(*text).describe();
    }
  }
  return contents;
}

void write(PersistentStore& store, Contents& expected, Reader& in) {
  const uint8_t op = in.byte() % 5;
  const std::string key = in.text(24);
  if (op == 0) {
    const int n = in.number();
    store.setInt(key, n);
    expected[key] = n;
  } else if (op == 1) {
    const std::string value = in.text(255);
    store.setString(key, value);
    expected[key] = value;
  } else if (op == 2) {
    store.deleteKey(key);
    expected.erase(key);
  } else if (op == 3) {
    store.clear();
    expected.clear();
  } else {
    store.waitUntilDurable();
  }
}

// Writing a key over with the other type warns by design (the old value is kept aside);
// any other warning is a fault.
void onlyTypeChanges(const std::string& warning) {
  if (warning.find("is written over as") == std::string::npos) std::abort();
}

void writesReadBack(const fuzz::FuzzFolder& folder, Reader& in) {
  const std::string path = folder.path("writes.db");
  folder.clear("writes.db");
  Contents expected;
  {
    PersistentStore store(path, onlyTypeChanges);
    while (!in.done()) write(store, expected, in);
    if (readBack(store) != expected) std::abort();
  }
  const PersistentStore reopened(path, [](const std::string&) { std::abort(); });
  if (readBack(reopened) != expected) std::abort();
}

void fileOpens(const fuzz::FuzzFolder& folder, std::string_view bytes) {
  folder.clear("image");
  const std::string path = folder.write("image/progress.db", bytes);
  PersistentStore store(path, nullptr);
  (void)readBack(store);
  store.setString("after", "opening");
  if (store.getString("after") != "opening") std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::FuzzFolder folder;
  if (size == 0) return 0;
  if (data[0] % 2 == 0) {
    Reader in(data + 1, size - 1);
    writesReadBack(folder, in);
  } else {
    fileOpens(folder, fuzz::bytesOf(data + 1, size - 1));
  }
  return 0;
}
