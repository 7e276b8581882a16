#pragma once
// Inside the model the file routines raise kv::EInOutError (a save or a read
// is all or nothing); the window's own routines return the platform's
// result type, named here for the model's namespace.
#include "platform/IOResult.h"

namespace kv6 {

using kv::IOErrorBoxText;
using kv::IOErrorText;
using kv::TIOResult;

} // namespace kv6
