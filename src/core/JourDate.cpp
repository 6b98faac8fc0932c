#include "core/JourDate.h"

namespace {

QDate (*g_horloge)() = nullptr;
TJourDate g_dateTravail = 0;
bool g_dateFixe = false;

TJourDate VersJour(const QDate& d)
{
    return TJourDate(d.year() * 512 + d.month() * 32 + d.day() + 0x6000);
}

} // namespace

QDate DateHorloge()
{
    return g_horloge ? g_horloge() : QDate::currentDate();
}

void PoseHorloge(QDate (*horloge)())
{
    g_horloge = horloge;
}

TJourDate DateTravail() { return g_dateTravail; }
void PoseDateTravail(TJourDate d) { g_dateTravail = d; }
bool DateFixe() { return g_dateFixe; }
void PoseDateFixe(bool fixe) { g_dateFixe = fixe; }

TJourDate Aujourdhui()
{
    if (g_dateFixe && g_dateTravail > 6500)
        return g_dateTravail;
    return VersJour(DateHorloge());
}
