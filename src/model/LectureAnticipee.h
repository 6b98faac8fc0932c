#pragma once
// Apiary files read ahead on a thread of their own while the program
// builds its window and opens the previous ones. An apiary of the current
// format is also decoded there, into a document of its own that nothing
// else touches (TOBox::DecodeAvance: the same reader and the same checks);
// a file whose decoding has not begun when it is asked for is decoded by
// the caller.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class TOBox;

// The whole content of a file of at most max bytes (one more shows it
// grew beyond); false when it cannot be read or is larger.
bool LitFichierBorne(const QString& chemin, QByteArray& data, qint64 max);

class TLectureAnticipee {
public:
    // Starts reading the files, in this order, each at most max bytes.
    TLectureAnticipee(const QStringList& chemins, qint64 max);
    // Waits for the thread; whatever was not taken is dropped.
    ~TLectureAnticipee();
    TLectureAnticipee(const TLectureAnticipee&) = delete;
    TLectureAnticipee& operator=(const TLectureAnticipee&) = delete;

    // The file's bytes when it is one of those read ahead and has not
    // changed since (size and time of change): true, with lu telling
    // whether the read succeeded. A file is given once. False when the
    // caller must read it itself. With decode, the document decoded from
    // those bytes when there is one. Rather than wait, the caller reads a
    // file the thread has not reached, and while the thread is on it,
    // takes up a later one.
    bool Prend(const QString& chemin, QByteArray& data, bool& lu, std::unique_ptr<TOBox>* decode = nullptr);
    // Waits until every file has been read.
    void Attend();

private:
    struct Etat;
    std::unique_ptr<Etat> m;
};

// While a read-ahead is installed, LitFichierRucher takes its files from
// it. One at a time; null removes it.
void InstalleLectureAnticipee(TLectureAnticipee* l);
TLectureAnticipee* LectureAnticipee();
