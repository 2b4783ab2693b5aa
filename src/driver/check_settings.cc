// zepra --check: zepra.dat read as a run of the command reads it, its settings echo and the
// notes on it.
#include "driver/check_settings.h"

#include <memory>
#include <string>
#include <vector>

#include "driver/command_line.h"
#include "reader/text_input.h"
#include "platform/program_path.h"
#include "report/settings_echo.h"
#include "settings/read_settings.h"
#include "settings/settings_notes.h"
#include "text/say.h"
#include "text/texts.h"

namespace zepra {

// Follows a run up to its settings: the command letter picks a mode, zepra.dat is read under it,
// and the record of that read feeds the notes. The echo and notes are written only after both
// steps succeed, so a read error leaves no partial echo.
int check_settings(std::span<const std::string_view> args, std::string_view program_path,
                   tally_settings& settings, run_io& io) {
  std::string_view command = args.size() >= 2 ? args[1] : std::string_view("y");
  const tally_mode* commanded = decode_command(command);
  if (commanded == nullptr) {
    say(io.out, texts::kBadCommand);
    say(io.out, texts::kUsage);
    return 1;
  }
  std::string settings_path = settings_path_of(folder_of(program_path));
  text_input input;
  if (!input.open(io.files, settings_path, input_kind::settings)) {
    say(io.out, texts::kSettingsMissing, {std::string_view(settings_path)});
    return 255;
  }
  settings_record record;
  std::vector<settings_note> notes;
  // The order matters: note_settings needs the record that read_settings receives, and || skips it
  // after a read error.
  if (read_settings(settings, *commanded, input.reader(), &record) == read_outcome::read_error ||
      note_settings(record, input.reader(), notes) == read_outcome::read_error) {
    io.out.flush();
    say(io.err, texts::kCannotRead, {std::string_view(settings_path)});
    return 255;
  }
  input.close(io.out, io.err);

  std::string shown;
  // The tallied mode depends on the settings as well as the command, so it is worked out only
  // after the read.
  append_settings_echo(settings, tallied_mode(*commanded, settings), shown);
  for (const settings_note& note : notes) shown.append(note.text);
  io.out.write(shown);
  // Three notes give 1, just as one does.
  return notes.empty() ? 0 : 1;
}

}  // namespace zepra
