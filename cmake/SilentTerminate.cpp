// Linked into every Windows program in place of libstdc++'s verbose
// terminate handler. That handler prints the uncaught exception's type to
// stderr, which a GUI program does not have, and for it drags in the C++
// name demangler and a printf engine: about 70 KB of each program. Both
// handlers end the process with abort().
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
