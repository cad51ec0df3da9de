#pragma once

namespace engine::detail {

// A sequence's place in a list of waiting sequences. Lists are circular through a head of
// their own, so a sequence leaves whichever list holds it at once, also when it is
// destroyed while it waits: no list ever points at what is gone.
class WaitLink {
 public:
  WaitLink() = default;
  WaitLink(const WaitLink&) = delete;
  WaitLink& operator=(const WaitLink&) = delete;
  ~WaitLink() { unlink(); }

  void unlink() {
    prev_->next_ = next_;
    next_->prev_ = prev_;
    prev_ = next_ = this;
  }

 private:
  friend class WaitList;
  WaitLink* prev_ = this;
  WaitLink* next_ = this;
};

// Waiting sequences in the order they began to wait. Adding and taking one are a few
// stores into the sequences themselves: nothing is allocated.
class WaitList {
 public:
  WaitList() = default;
  WaitList(const WaitList&) = delete;
  WaitList& operator=(const WaitList&) = delete;
  ~WaitList() { clear(); }

  [[nodiscard]] bool empty() const { return head_.next_ == &head_; }
  // The first one, or none.
  [[nodiscard]] WaitLink* front() const { return empty() ? nullptr : head_.next_; }
  // Adds a link that is in no list.
  void pushBack(WaitLink& link) {
    link.prev_ = head_.prev_;
    link.next_ = &head_;
    head_.prev_->next_ = &link;
    head_.prev_ = &link;
  }
  // Puts all of other's links before these, leaving other empty.
  void spliceFront(WaitList& other) {
    if (other.empty()) return;
    WaitLink* first = other.head_.next_;
    WaitLink* last = other.head_.prev_;
    last->next_ = head_.next_;
    head_.next_->prev_ = last;
    first->prev_ = &head_;
    head_.next_ = first;
    other.head_.prev_ = other.head_.next_ = &other.head_;
  }
  // Calls visit(link) on each, in order; visit must not change the list.
  template <class Visit>
  void forEach(Visit visit) const {
    for (WaitLink* l = head_.next_; l != &head_; l = l->next_) visit(*l);
  }
  void clear() {
    while (WaitLink* l = front()) l->unlink();
  }

 private:
  WaitLink head_;
};

}  // namespace engine::detail
