// Driving the whole program while its own event loop runs.
#if !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#endif

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>
#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/runtime.h"
#include "framework/testing/testing.h"
#include "runtime_internal.h"

namespace fw::testing {

struct LoopDriver::State {
  QTimer timer;
  std::function<void()> step;
  // The modal widget (or none) up when each running step began, innermost last, and the timer
  // each gets for the steps that may come inside it: a timer never fires again while its own
  // handler runs.
  std::vector<QPointer<QWidget>> running;
  std::vector<std::unique_ptr<QTimer>> inner;
};

void LoopDriver::Tick(State& s) {
  // A step runs the loop itself; the next one waits until it is done, unless the step waits in a
  // modal loop that none of the running steps began under.
  QWidget* modal = QApplication::activeModalWidget();
  if (!s.running.empty() &&
      (!modal || std::find(s.running.begin(), s.running.end(), modal) != s.running.end()))
    return;
  s.running.emplace_back(modal);
  // Not every turn: most of the loops a step runs are no modal loop, and a timer due at once would
  // keep a waiting step from sleeping.
  auto inner = std::make_unique<QTimer>();
  inner->setInterval(10);
  QObject::connect(inner.get(), &QTimer::timeout, [&s] { Tick(s); });
  inner->start();
  s.inner.push_back(std::move(inner));
  try {
    s.step();
  } catch (...) {
    // Nothing may raise through the platform's loop.
    ADD_FAILURE() << "a driver step raised " << ExceptionName(std::current_exception());
    s.timer.stop();
    Quit(1);
  }
  s.inner.pop_back();
  s.running.pop_back();
}

LoopDriver::LoopDriver(std::function<void()> step) : state_(std::make_unique<State>()) {
  State* s = state_.get();
  s->step = std::move(step);
  s->timer.setInterval(0);
  QObject::connect(&s->timer, &QTimer::timeout, [s] { Tick(*s); });
  s->timer.start();
}

LoopDriver::~LoopDriver() = default;

bool QuitRequested() {
  return internal::QuitPending();
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
#endif
}

namespace {

QtMessageHandler handlerBeforeFilter = nullptr;

void DropPlatformNotices(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtWarningMsg &&
      (text == QLatin1String("This plugin does not support raise()") ||
       text == QLatin1String("This plugin does not support grabbing the keyboard") ||
       text == QLatin1String("This plugin does not support propagateSizeHints()")))
    return;
  if (handlerBeforeFilter) handlerBeforeFilter(type, context, text);
}

}  // namespace

PlatformNoticeFilter::PlatformNoticeFilter() {
  handlerBeforeFilter = qInstallMessageHandler(DropPlatformNotices);
}

PlatformNoticeFilter::~PlatformNoticeFilter() {
  qInstallMessageHandler(handlerBeforeFilter);
  handlerBeforeFilter = nullptr;
}

}  // namespace fw::testing
