#pragma once
// Several settings of a control made at once (a window's layout rows set a dozen on each control): while a
// `Batch` is open each setter only notes what it would apply, and the control applies it once as the
// outermost batch closes. The control ends as the same setters one by one would leave it.
//
// A control takes part with a `SettingsBatch batch_` member, an `applyDue(unsigned)` that applies the noted
// kinds, and `template <class> friend class Batch;`; its apply functions ask `batch_.defers(kind)` first.

#include <utility>

namespace fw {

class SettingsBatch {
public:
    // True while a batch is open: `what` is then noted, to be applied at the batch's end.
    bool defers(unsigned what)
    {
        if (depth_ == 0) return false;
        due_ |= what;
        return true;
    }
    void open() { ++depth_; }
    // What is due once the outermost batch closes (then forgotten); 0 while an outer one stays open.
    unsigned close() { return --depth_ > 0 ? 0u : std::exchange(due_, 0u); }

private:
    int depth_ = 0;
    unsigned due_ = 0;
};

template <class C>
class Batch {
public:
    explicit Batch(C& c) : c_(c) { c_.batch_.open(); }
    ~Batch()
    {
        if (const unsigned due = c_.batch_.close()) c_.applyDue(due);
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

private:
    C& c_;
};

}  // namespace fw
