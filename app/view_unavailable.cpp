/*
 * Replaces the window command in a headless build: whatever the choices, it prints the reason and
 * returns 1.
 */
#include <ostream>

#include "app/view_command.h"

namespace mechshift {

int runView(const ViewChoices&, std::ostream& out) {
  out << "mechshift view: this build has no window: it was configured with "
         "-DMECHSHIFT_VIEWER=OFF, or without SDL2, libepoxy, libstb or the DejaVu fonts "
         "(scripts/bootstrap installs them)\n";
  return 1;
}

}  // namespace mechshift
