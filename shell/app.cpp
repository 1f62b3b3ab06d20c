/*
 * Asks the runtime about Vantrel's event handlers and fetches the app object as Vantrel.
 */
#include "shell/app.h"

#include "framework/runtime.h"

bool Vantrel::IsEventImplemented(const std::string& name) {
  return fw::RuntimeIsEventHandled(*this, Class().name, name, true);
}

fw::Ref<Vantrel> App() { return fw::RuntimeCheckCast<Vantrel>(fw::GetAppObject()); }
