#pragma once
// Map nodes made with a store, so the first write of a key in play (a level's first win, a pad's
// first payment) takes one instead of the heap. Both stores keep their values in maps of this shape.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cr {

template <class V>
class StoreSpares {
 public:
  using Map = std::map<std::string, V, std::less<>>;
  static constexpr int kCount = 32;

  StoreSpares() {
    // Room for the longest keys the game writes (an upgrade button's level).
    constexpr std::size_t kKeyRoom = 47;
    Map maker;
    nodes_.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
      std::string key;
      key.reserve(kKeyRoom);
      key = std::to_string(i);
      nodes_.push_back(maker.extract(maker.emplace(std::move(key), V{}).first));
    }
  }

  /// Stores `value` under `key` in `map` and returns its entry; a new key takes a spare node
  /// while any is left.
  typename Map::iterator Set(Map& map, std::string_view key, V value) {
    if (auto it = map.find(key); it != map.end()) {
      it->second = value;
      return it;
    }
    if (nodes_.empty()) return map.emplace(std::string(key), value).first;
    auto node = std::move(nodes_.back());
    nodes_.pop_back();
    node.key() = key;  // a short key fits the spare's own room
    node.mapped() = value;
    return map.insert(std::move(node)).position;
  }

 private:
  std::vector<typename Map::node_type> nodes_;
};

}  // namespace cr
