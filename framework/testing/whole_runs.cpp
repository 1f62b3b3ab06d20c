// Driving the whole program while its own event loop runs.
#if !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#endif

#include <QString>
#include <QTimer>
#include <QtGlobal>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "framework/runtime.h"
#include "framework/testing/testing.h"
#include "runtime_internal.h"

namespace fw::testing {

struct LoopDriver::State {
  QTimer timer;
  std::function<void()> step;
  bool inStep = false;
};

LoopDriver::LoopDriver(std::function<void()> step) : state_(std::make_unique<State>()) {
  State* s = state_.get();
  s->step = std::move(step);
  s->timer.setInterval(0);
  QObject::connect(&s->timer, &QTimer::timeout, [s] {
    // A step runs the loop itself; the next one waits until it is done.
    if (s->inStep) return;
    s->inStep = true;
    try {
      s->step();
    } catch (...) {
      // Nothing may raise through the platform's loop.
      ADD_FAILURE() << "a driver step raised " << ExceptionName(std::current_exception());
      s->timer.stop();
      Quit(1);
    }
    s->inStep = false;
  });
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
       text == QLatin1String("This plugin does not support grabbing the keyboard")))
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
