#pragma once
// What every fuzz target shares: a Qt application without a display, a
// data folder of its own under the temporary folder (the program's roots
// point at it), the working date pinned, no network, and a dialogue that
// answers every question without a window. Targets call Fuzz::Prepare
// from LLVMFuzzerInitialize.
#include "core/Dialogue.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace Fuzz {

// Creates the application (gui: a QGuiApplication on the offscreen
// platform, for text documents and images), the data folder and its
// sub-folders, and installs the dialogue.
void Prepare(int* argc, char*** argv, bool gui = false);

// The data root ("…/donnees/") and a scratch folder for files given to
// readers that take a path.
QString Donnees();
QString Brouillon();

// The input as bytes, without copy (valid during the call).
inline QByteArray Octets(const uint8_t* data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Writes bytes to chemin (replacing it); aborts when that fails, since
// the target would then test nothing.
void Ecrit(const QString& chemin, const QByteArray& octets);

// How the dialogue answers from now on: questions get Oui when oui, Non
// otherwise; text inputs and choices are declined; dates are not given.
void Reponses(bool oui);

} // namespace Fuzz
