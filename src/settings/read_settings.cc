// The settings file reader.
#include "settings/read_settings.h"

namespace zepra {

void read_settings(tally_store&) {}

}  // namespace zepra
