// The console ranking and the report file.
#include "report/produce_reports.h"

namespace zepra {

void produce_reports(const tally_store&, output_sink&, file_system&, output_sink&) {}
void print_ranking(const tally_store&, std::string&) {}
void write_ranking_report(const tally_store&, file_system&, output_sink&) {}

}  // namespace zepra
