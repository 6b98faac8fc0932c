#pragma once
// Decimal quantities (kilograms, litres...) on 16 bits: low byte the
// integer part 0-254 (255 is empty and reads as 0), bits 14-8 the digits
// written after the comma as a number, bit 15 a zero right after the
// comma. 3,5 is 3 | 5 << 8; 3,05 adds bit 15; 0 is "nothing".
#include <QString>
#include <QtGlobal>

using TDecimal16 = quint16;

// "3", "3,5", "3,05"; empty for 0.
QString DecimalTexte(TDecimal16 v);
// Reads "3", "3,5", "3,05"; an integer part above 254 is refused with a
// message and gives 0.
TDecimal16 TexteVersDecimal(const QString& texte);
double DecimalVersReel(TDecimal16 v);
// Adds v to somme when v is not 0.
void AjouteDecimal(double& somme, TDecimal16 v);
