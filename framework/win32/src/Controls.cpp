/*
 * Registers the common control classes that windows can then be created from.
 */
#include <fw/Face.h>

namespace fw::face {

void RegisterControlClasses() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&controls);
}

}  // namespace fw::face
