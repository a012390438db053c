#pragma once
// A list of listeners called in the order they were added: a button's click,
// a slider's value change, a relay's press. Listeners may add or remove
// listeners while the list is being called: removed ones are skipped at once,
// added ones first hear the next call.
#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    if (!listener) return 0;
    int id = ++lastId_;
    entries_.push_back({id, std::move(listener)});
    return id;
  }
  void RemoveListener(int id) {
    if (id == 0) return;
    for (auto& e : entries_)
      if (e.id == id) e.id = 0;
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& e : entries_) e.id = 0;
    Compact();
  }
  int listenerCount() const {
    int n = 0;
    for (auto& e : entries_)
      if (e.id != 0) ++n;
    return n;
  }

  void Invoke(Args... args) {
    ++depth_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      if (entries_[i].id == 0) continue;
      // A copy, so a listener that removes itself does not pull the code it runs from under it.
      Listener call = entries_[i].call;
      call(args...);
    }
    --depth_;
    Compact();
  }

 private:
  struct Entry {
    int id;
    Listener call;
  };
  // Removed entries stay (as id 0) while a call runs over the list.
  void Compact() {
    if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
  }
  std::vector<Entry> entries_;
  int lastId_ = 0;
  int depth_ = 0;
};

}  // namespace platform
