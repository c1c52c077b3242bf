/*
 * Installs a process-wide Xlib error handler that swallows every X error by returning zero.
 */
#include "XErrorGuard.h"

#include <X11/Xlib.h>

namespace subrava::test
{
namespace
{
int ignoreXError (Display*, XErrorEvent*) { return 0; }
} // namespace

void ignoreXErrors() { XSetErrorHandler (ignoreXError); }
} // namespace subrava::test
