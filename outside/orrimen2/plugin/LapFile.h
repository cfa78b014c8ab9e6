#pragma once
// The product's lap file: the event with its classes, courses and runners as UTF-8 text, one
// record per line, fields separated by TAB, lines ended by CR LF:
//   ORRIMEN2LAP	1
//   EVENT	<name>	<date yyyy/mm/dd, empty when unset>	<file-name keyword>
//   CREATED	<application>	<yyyy/mm/dd hh:nn:ss>
//   CLASS	<number>	<name>	<control count>
//   COURSE	<number>	<unit code of control 1>	...
//   RUNNER	<name>	<club>	<result>	<rank>	<card, empty when unset>	<lap 1>	...	<finish lap>
// A lap is in whole seconds (rounded), "-" for a missed position, empty when not set. TAB, CR
// and LF inside a text become blanks. Each CLASS is followed by its COURSE and RUNNER lines.
#include "Orrimen2Api.h"

#include <QByteArray>

namespace LapFile {

QByteArray Bytes(orrimen::Root& root);

// A lap as the file writes it.
QString LapText(const std::optional<orrimen::LapValue>& lap);

} // namespace LapFile
