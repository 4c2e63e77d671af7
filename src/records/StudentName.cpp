/*
 * Converts a name to the form the roster and score files store.
 */
#include "records/StudentName.h"

#include "questionbank/ByteString.h"
#include "questionbank/Cp932.h"
#include "records/RosterFile.h"

QString storableStudentName(const QString& name) {
    return CutToBytes(Cp932::roundTrip(name), kNameBytes);
}
