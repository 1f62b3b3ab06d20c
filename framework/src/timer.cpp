/*
 * Runs a timer control's Action handler on a Qt timer, with Period in milliseconds and RunMode
 * choosing off, once or repeating. The Constructor and each setting of Period or RunMode call
 * Restart. Restart makes the QTimer on first need, but only once the control is constructed and an
 * application exists; it then stops the timer and starts it again for run modes 1 and 2 only. On
 * each timeout, a timer adopted by a window that is gone or closed stops itself instead of firing.
 */
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <limits>

#include "clamp.h"
#include "control.h"
#include "framework/property_list.h"
#include "framework/runtime.h"
#include "window_internal.h"

namespace fw {

namespace internal {
namespace {

// A timer shows no widget: it has a Qt timer, made once the timer is constructed.
struct TimerImpl : Control::Impl {
  using Impl::Impl;

  // Period is in milliseconds; runMode 1 fires once, 2 repeats, and 0 or any other value leaves
  // the timer stopped.
  std::int64_t period = 1000, runMode = 2;
  std::unique_ptr<QTimer> timer;
  std::function<void(Ref<Timer>)> timerAction;

  void Stop() override {
    if (timer) timer->stop();
  }
  // Starts the timer anew with its period and run mode.
  void Restart();
};

void TimerImpl::Restart() {
  if (!constructed || !QCoreApplication::instance()) return;
  if (!timer) {
    timer = std::make_unique<QTimer>();
    // Coarse timers may fire up to 5% early.
    timer->setTimerType(Qt::PreciseTimer);
    // The QTimer is the connection's context, so the handler goes away with the timer that this
    // TimerImpl owns.
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [this] {
      std::shared_ptr<Object> owner = window.lock();
      Window::Impl* w = WindowImpl();
      if (adopted && (!owner || !w || w->closed)) {
        Stop();
        return;
      }
      // A one-shot run leaves runMode at 0, so RunMode reads 0 afterwards and a later Restart, for
      // instance from setting Period, does not start it again.
      if (runMode == 1) {
        runMode = 0;  // spent
        Stop();
      }
      if (!timerAction) return;
      Ref<Timer> sender = self.SelfAs<Timer>();
      RunGuarded([&] { timerAction(sender); });
    });
  }
  timer->stop();
  // Any mode but 1 or 2 leaves the timer stopped here.
  if (runMode != 1 && runMode != 2) return;
  timer->setSingleShot(runMode == 1);
  // QTimer takes an int, so Period 0 runs at 1 ms and a period above the int range is held at its
  // maximum.
  timer->setInterval(ClampToInt(period, 1, std::numeric_limits<int>::max()));
  timer->start();
}

TimerImpl& Of(const Timer& timer) {
  return static_cast<TimerImpl&>(timer.impl());
}

}  // namespace
}  // namespace internal

Timer::Timer() : Control(&internal::MakeImpl<internal::TimerImpl>) {}

void Timer::Constructor() {
  Control::Constructor();
  // Properties set before construction take effect only here, since Restart does nothing until the
  // control is constructed.
  internal::Of(*this).Restart();
}

std::int64_t Timer::Period() const {
  return internal::Of(*this).period;
}
std::int64_t Timer::RunMode() const {
  return internal::Of(*this).runMode;
}

void Timer::AddEventHandler(int eventId, const Ref<Delegate>& handler) {
  // Only TimerAction is kept here, and a second handler replaces the first.
  if (eventId != EventId::TimerAction) return Control::AddEventHandler(eventId, handler);
  internal::Of(*this).timerAction =
      internal::Bind<void, Ref<Timer>>(*this, handler, "Action", "( Timer )");
}

void Timer::SetProperty(const std::string& name, const PropertyValue& value) {
  internal::TimerImpl& d = internal::Of(*this);
  if (name == "Period") {
    // A negative Period is stored as 0, which still runs at 1 ms.
    d.period = std::max<std::int64_t>(0, value.Integer());
    d.Restart();
  } else if (name == "RunMode") {
    d.runMode = value.Integer();
    d.Restart();
  } else {
    Control::SetProperty(name, value);
  }
}

}  // namespace fw
