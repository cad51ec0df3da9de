#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/store/store.h"

namespace enginetest {

using StoreContents = std::map<std::string, std::variant<int, std::string>>;

// Everything in a store, read back through the public API.
inline StoreContents contentsOf(const engine::PersistentStore& store) {
  StoreContents contents;
  for (const std::string& key : store.keys()) {
    if (auto text = store.getString(key)) {
      contents[key] = *text;
    } else {
      contents[key] = store.getInt(key);
    }
  }
  return contents;
}

}  // namespace enginetest
