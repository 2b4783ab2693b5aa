// zepra --check: zepra.dat read as a run of the command reads it, its settings echo and the
// notes on it.
#include "driver/check_settings.h"

#include <memory>
#include <string>
#include <vector>

#include "driver/command_line.h"
#include "platform/program_path.h"
#include "reader/cp932_input.h"
#include "reader/input_reader.h"
#include "report/settings_echo.h"
#include "settings/read_settings.h"
#include "settings/settings_notes.h"
#include "text/say.h"
#include "text/texts.h"

namespace zepra {

int check_settings(std::span<const std::string_view> args, std::string_view program_path,
                   tally_store& store, run_io& io) {
  std::string_view command = args.size() >= 2 ? args[1] : std::string_view("y");
  if (!decode_command(command, store)) {
    say(io.out, texts::kBadCommand);
    say(io.out, texts::kUsage);
    return 1;
  }
  std::string settings_path = folder_of(program_path) + "zepra.dat";
  std::unique_ptr<byte_source> file = io.files.open_for_reading(settings_path);
  if (file == nullptr) {
    say(io.out, texts::kSettingsMissing, {std::string_view(settings_path)});
    return 255;
  }
  cp932_input input = open_cp932_input(std::move(file), input_kind::settings);
  input_reader reader;
  reader.open(std::move(input.source));
  settings_record record;
  std::vector<settings_note> notes;
  if (read_settings(store, mode_of(store.command), reader, &record) == read_outcome::read_error ||
      note_settings(record, reader, notes) == read_outcome::read_error) {
    io.out.flush();
    say(io.err, texts::kCannotRead, {std::string_view(settings_path)});
    return 255;
  }
  reader.close();
  if (input.replaced_count() != 0) {
    say(io.err, texts::kReplacedCharacters,
        {std::string_view(settings_path), input.replaced_count()});
  }

  std::string shown;
  append_settings_echo(store, tallied(store), shown);
  for (const settings_note& note : notes) shown.append(note.text);
  io.out.write(shown);
  return notes.empty() ? 0 : 1;
}

}  // namespace zepra
