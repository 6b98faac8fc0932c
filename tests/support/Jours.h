#pragma once
// Day dates and decimal values as the files store them, built by hand so
// that no test relies on the converters it checks.
#include "core/JourDate.h"

// A day date: the years since 2000 in bits 9-15, the month in bits 5-8,
// the day in bits 0-4.
inline TJourDate J(int an, int mois, int jour)
{
    return TJourDate(((an - 2000) << 9) | (mois << 5) | jour);
}

// A decimal value: integer part and the digits after the comma.
inline quint16 Dec(int entier, int fraction = 0)
{
    return quint16(entier | (fraction << 8));
}
