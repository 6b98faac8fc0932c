/*
 * TextesQuiDepassent looks at every child widget visible within the window and measures the size
 * its font needs for a label's or a button's text. It compares that size with the room the control
 * gives: a label loses its margin on each side. For check boxes and radio buttons the indicator
 * width and its spacing are added to the text, for push buttons the style's button margin, and for
 * any button with an icon its width plus 4. Each control that is too small adds one line with its
 * class, the text, the wanted size and the room. An empty list means every measured text fits.
 */
#pragma once
// Texts that do not fit in their control: a label, a button, a check box or
// a radio button of a window whose text is wider or taller than the room
// the control gives it. Header only: the windows' tests include it.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

inline QStringList TextesQuiDepassent(const QWidget& fenetre)
{
    QStringList depassent;
    auto note = [&depassent](const QWidget* w, const QString& texte, QSize voulu, QSize place) {
        depassent.append(QStringLiteral("%1 \"%2\": %3x%4 dans %5x%6")
                             .arg(QString::fromLatin1(w->metaObject()->className()), texte)
                             .arg(voulu.width())
                             .arg(voulu.height())
                             .arg(place.width())
                             .arg(place.height()));
    };
    for (const QWidget* w : fenetre.findChildren<QWidget*>()) {
        // Hidden controls and those of zero width are skipped: they give no room to measure
        // against.
        if (!w->isVisibleTo(&fenetre) || w->width() <= 0)
            continue;
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            const QString t = l->text();
            // Wrapped and rich texts are skipped because a one-line measure of the raw text would
            // not match how they are laid out.
            if (t.isEmpty() || l->wordWrap() || l->textFormat() == Qt::RichText
                || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(t)))
                continue;
            const QRect place = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
            // TextShowMnemonic keeps an '&' that marks a shortcut from counting as a character.
            const QSize voulu = l->fontMetrics().size(Qt::TextShowMnemonic | Qt::TextExpandTabs, t);
            if (voulu.width() > place.width() + 1 || voulu.height() > place.height() + 2)
                note(w, t, voulu, place.size());
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            const QString t = b->text();
            if (t.isEmpty())
                continue;
            QSize voulu = b->fontMetrics().size(Qt::TextShowMnemonic, t);
            if (!b->icon().isNull())
                voulu.rwidth() += b->iconSize().width() + 4;
            int marge = 0;
            if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
                // The indicator and its spacing come before the text.
                QStyleOptionButton o;
                o.initFrom(b);
                const bool caseACocher = qobject_cast<const QCheckBox*>(b) != nullptr;
                marge = b->style()->pixelMetric(caseACocher ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, &o, b)
                    + b->style()->pixelMetric(caseACocher ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, &o, b);
            } else if (qobject_cast<const QPushButton*>(b)) {
                marge = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
            }
            // A tolerance of 1 pixel in width and 2 in height absorbs rounding. Example: an 80 px
            // text with a button margin of 6 needs 86, so an 84 px wide button is reported (86 >
            // 85) and an 85 px one passes.
            if (voulu.width() + marge > b->width() + 1 || voulu.height() > b->height() + 2)
                note(w, t, QSize(voulu.width() + marge, voulu.height()), b->size());
        }
    }
    return depassent;
}
