// Small valid files of every kind the suite reads, made by its own writers
// where it has one: the fault table's old files and the fuzzers' seeds.
#pragma once

#include "pc.h"

#include <string>

namespace samples {

using Bytes = std::string;

// A VORK font of 65 glyphs of 3 x 3 (height and width given), written by
// the font tools' writer with the given version.
Bytes font_file(const char* version, int height = 3, int width = 3);
// The font sheet picture stamplex writes of font_file("1.00").
Bytes sheet_picture();
// The graphics programs' Targa writer writing picture 3 (data0003.tga),
// 4 x 2 pixels.
extern const pc::Program picture_writer;
// A true-colour picture of 4 x 2 from the graphics programs' Targa writer.
Bytes true_colour_picture();
// A small Dune II save: header, description, "UNIT" chunk with one unit
// record, a "BLDG" record, the "MAP" label and a few tile groups.
Bytes dune_save();
// A UFO BASE.DAT: 292 bytes of stores and a rest of `rest` bytes.
Bytes ufo_base(size_t rest = 40);

// Runs a program with the script in a fresh folder that holds `input` as
// `input_name` (none when the name is empty) and returns the file it left as
// `output_name` ("" when there is none).
Bytes written_by(const pc::Program& program, const std::string& script, const std::string& input_name,
                 const Bytes& input, const std::string& output_name);

}  // namespace samples
