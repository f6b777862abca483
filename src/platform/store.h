#pragma once
// The persistent key-value store: ints and floats by string key. An int and a float under the
// same key are separate entries. Every write is durable the moment it returns, unless the store
// cannot be written at all (locked by another program, disk full): then the value is kept in
// memory, read back from there, written as soon as the file takes it, and writeProblem() says why.
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/store_spares.h"

namespace cr {

class Store {
 public:
  virtual ~Store() = default;
  virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
  virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  /// True when an int or a float is stored under the key.
  virtual bool HasKey(std::string_view key) const = 0;
  virtual std::map<std::string, int> AllInts() const = 0;
  virtual std::map<std::string, float> AllFloats() const = 0;
  /// Why written values are not on disk yet, for the player; empty while every write goes through.
  virtual std::string_view writeProblem() const { return {}; }
  /// Tries again to write what could not be written; cheap when nothing waits. Once per frame.
  virtual void RetryFailedWrites() {}
};

/// What a known key may hold. A stored value outside [min, max], or a float that is not finite,
/// cannot have been written by the game: the file counts as damaged and the key takes `sound`.
struct StoredKeyRule {
  std::string_view key;
  bool isFloat = false;
  double min = 0.0;
  double max = 0.0;
  double sound = 0.0;
};

/// A store that lives only in memory (tests, tools).
class MemoryStore final : public Store {
 public:
  int GetInt(std::string_view key, int fallback) const override;
  float GetFloat(std::string_view key, float fallback) const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  bool HasKey(std::string_view key) const override;
  std::map<std::string, int> AllInts() const override { return {ints_.begin(), ints_.end()}; }
  std::map<std::string, float> AllFloats() const override { return {floats_.begin(), floats_.end()}; }

 private:
  StoreSpares<int>::Map ints_;
  StoreSpares<float>::Map floats_;
  StoreSpares<int> spareInts_;
  StoreSpares<float> spareFloats_;
};

/// Opens (or creates) the SQLite save file at `path`. A damaged, truncated or foreign file is
/// never overwritten: it is renamed aside with a timestamp and a fresh store is started. A sound
/// file holding a value that breaks one of `rules` is copied aside whole, and only that value is
/// replaced. `notice` then tells the player what happened (empty otherwise). Returns none only
/// when no store can be made at that path, with the reason in `notice`.
std::unique_ptr<Store> OpenSaveFile(const std::string& path, std::string& notice,
                                    std::span<const StoredKeyRule> rules = {});

/// The default save path: $XDG_DATA_HOME/chainrun/save.db, else ~/.local/share/chainrun/save.db.
std::string DefaultSavePath();

}  // namespace cr
