#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <memory>

// The document and page the whiteboard shows, and what the meeting server says about
// them: the room's document list, the page count of the current document, and the
// objects stored for each page (the replay). A newer request of a kind supersedes the
// one under way, which is aborted, so two quick page changes cannot put one page's
// objects on another and requests to a host that never answers do not pile up; a
// document list that arrives after another document was shown no longer picks the
// current document.
class WhiteboardDocument : public QObject {
    Q_OBJECT
public:
    // Bounds on what the meeting server's answers may make the client hold.
    static constexpr int maxPageCount = 10000;
    static constexpr int maxPage = 1000000;
    static constexpr qsizetype maxDocuments = 1000;
    static constexpr qsizetype maxReplayed = 10000;
    // A replay reads its stored messages for at most this long per turn of the event loop.
    static constexpr int replaySliceMs = 8;

    explicit WhiteboardDocument(QObject* parent = nullptr);

    const QString& path() const { return m_path; }
    int page() const { return m_page; }
    int totalPage() const { return m_totalPage; }
    const QJsonArray& doclist() const { return m_doclist; }

    // The room's document list (at first showing only).
    void loadDocuments();
    // Another document becomes current at page 1 ("showflexpaper").
    void showDocument(const QString& path);
    // A page change made here: shows and replays the page and, with the right to draw,
    // tells the room.
    void changePage(int page);
    // A page change from the room: shows and replays the page, sends nothing.
    void receivePage(int page);

    // Addresses. The folder of a document is its address cut at the last "." of its last
    // path segment (the query ignored), followed by "/"; without such a "." it is "/".
    static QString folderOf(const QString& document);
    QUrl documentListAddress() const;
    QUrl pageAddress(int page) const;
    QUrl pageCountAddress() const;
    QUrl replayAddress() const;
    // An address from a peer or an answer: one without a scheme is taken relative to
    // the document list's address; only http and https addresses come back valid.
    QUrl resolve(const QString& address) const;

signals:
    void pageShown(const QUrl& picture);
    void pageCountChanged(int totalPage);
    // The stored objects of the page shown are asked for.
    void replayRequested();
    // A replay answer arrived: the canvas is cleared, then each stored message follows.
    void replayStarted();
    void messageReplayed(const QJsonObject& message);

private:
    // A fresh context for a request of a kind, the previous one's request aborted.
    static QObject* supersede(std::unique_ptr<QObject>& request);
    // `current`: no other document has been shown since the list was asked for.
    void applyDocumentList(const QByteArray& answer, bool current);
    void makeCurrent(const QJsonObject& entry);
    void showPage();
    void loadPageCount();
    void loadReplay();
    void applyPageCount(const QByteArray& answer);
    void applyReplay(const QByteArray& answer);
    // Reads and replays stored messages until the turn's slice is spent.
    void replayMore();

    QString m_path;
    int m_page = 1;
    int m_totalPage = 0;
    QJsonArray m_doclist;
    // The context of each kind's request under way; replacing one aborts its request.
    std::unique_ptr<QObject> m_listRequest;
    std::unique_ptr<QObject> m_countRequest;
    std::unique_ptr<QObject> m_replayRequest;
    // What is left to replay of the last answer, and the timer of its next slice.
    QJsonArray m_replayBody;
    qsizetype m_replayNext = 0;
    QTimer m_replaySlices;
    // Counts "showflexpaper"s, so that a document list asked for before one is stale.
    quint64 m_documentsShown = 0;
};
