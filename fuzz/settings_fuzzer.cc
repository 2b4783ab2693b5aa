// Fuzz target: the settings reader on arbitrary bytes, under each command.
#include <cstdint>
#include <memory>

#include "platform/byte_source.h"
#include "reader/input_reader.h"
#include "settings/read_settings.h"
#include "store_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (int command = 0; command < 3; ++command) {
    auto store = std::make_unique<zepra::tally_store>();
    store->command = command == 1   ? zepra::run_command::youbun
                     : command == 2 ? zepra::run_command::bytes
                                    : zepra::run_command::posts;
    zepra::input_reader reader;
    reader.open(std::make_unique<zepra::memory_source>(bytes), 512);
    zepra::read_settings(*store, reader);
    zepra::fuzzing::require_invariants(*store, zepra::fuzzing::store_stage::settings);
  }
  return 0;
}
