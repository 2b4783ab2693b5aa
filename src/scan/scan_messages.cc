// The message scan.
#include "scan/scan_messages.h"

namespace zepra {

void scan_messages(tally_store&, output_sink& console, output_sink&) {
  console.write("\r0\r\n");
  console.flush();
}

}  // namespace zepra
