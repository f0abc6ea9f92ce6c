#pragma once

// The application that times each event it delivers from the event loop, all
// that its handlers do included: how long the window held the event loop.
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <utility>

namespace mpcorb::bench {

class TimedApplication : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    if (depth_ > 0) return QApplication::notify(receiver, event);
    ++depth_;
    const auto start = std::chrono::steady_clock::now();
    const bool handled = QApplication::notify(receiver, event);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    longest_ = std::max(longest_, took.count());
    --depth_;
    return handled;
  }

  // The longest time one event took since the last call, in seconds.
  double TakeLongest() { return std::exchange(longest_, 0.0); }

 private:
  int depth_ = 0;
  double longest_ = 0;
};

}  // namespace mpcorb::bench
