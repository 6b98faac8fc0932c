#pragma once
// Day dates for the model tests.
#include "core/JourDate.h"

inline TJourDate J(int an, int mois, int jour)
{
    return TJourDate(((an - 2000) << 9) | (mois << 5) | jour);
}

// A decimal value: integer part and the digits after the comma.
inline quint16 Dec(int entier, int fraction = 0)
{
    return quint16(entier | (fraction << 8));
}
