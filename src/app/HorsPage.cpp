/*
 * Brings back to 10, on the axis that overflows, every hive lying past the printable page, and
 * names the hives moved.
 */
#include "app/HorsPage.h"

#include "core/Dialogue.h"
#include "model/Figure.h"
#include "model/OBox.h"

QString RamenerDansLaPage(TOBox& doc, QSize page)
{
    QString noms;
    for (TFigure* F : doc.Ruches.Items) {
        bool bouge = false;
        // The limit keeps a whole symbol on the page. With a width of 800 and a symbol of 40, a
        // hive at x 770 moves to 10 and one at 760 stays.
        if (F->Pos.x() > page.width() - LargeurSymbole) {
            F->Pos.setX(10);
            bouge = true;
        }
        if (F->Pos.y() > page.height() - LargeurSymbole) {
            F->Pos.setY(10);
            bouge = true;
        }
        if (bouge)
            noms += F->NomR + QLatin1Char(' ');
    }
    if (!noms.isEmpty()) {
        doc.Modified = true;
        Ui().Message(MsgInformation, noms + QStringLiteral("déplacée(s) car hors de la zône imprimable.\r\r")
                                         + QStringLiteral("A repositionner."));
    }
    return noms;
}
