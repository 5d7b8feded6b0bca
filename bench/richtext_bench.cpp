// Imports chat bodies into display fields, as the message bubbles do, lays each out,
// places its sprites and paints it. Reports the time per body.
#include "text/ChatBody.h"
#include "text/EmoticonSet.h"
#include "text/Parlevox.h"
#include "text/SpriteRenderer.h"
#include "text/TextRenderer.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int kBodies = 10000;

QStringList makeMessages()
{
    const QString words[]
        = { "好的", "老师", "question", "abc", "<tag>", "&", "明白了", "page 3", "谢谢", "ok" };
    QStringList messages;
    messages.reserve(kBodies);
    for (int i = 0; i < kBodies; ++i) {
        QString typed;
        for (int w = 0; w < 3 + i % 12; ++w)
            typed += words[(i + w * 7) % std::size(words)] + u' ';
        ChatBody body = ChatBody::fromTypedText(typed);
        if (i % 5 == 0)
            body.htmlText = *body.htmlText + *ChatBody::fromTypedText(typed).htmlText;
        for (int s = 0; s < i % 4; ++s) {
            const Emoticon& emoticon = EmoticonSet::all()[(i + s) % EmoticonSet::all().size()];
            body.sprites.append({ EmoticonSet::qualifiedName(emoticon), (i * 3 + s * 5) % 40 });
        }
        messages.append(body.toMessage());
    }
    return messages;
}

void ImportAndRenderBodies(benchmark::State& state)
{
    const QStringList messages = makeMessages();
    QImage canvas(260, 200, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (const QString& message : messages) {
            std::optional<ChatBody> body = ChatBody::fromMessage(message);
            Parlevox field;
            field.html = true;
            field.autoScroll = true;
            field.setSize(260, 8);
            field.importXML(*body);
            // The bubble sizes the field to its text, then the sprites are drawn.
            field.setSize(260, int(field.textfield()->scrollHeight()) + 8);
            field.spriteRenderer().draw();
            QPainter painter(&canvas);
            field.render(&painter);
            benchmark::DoNotOptimize(field.numSprites());
        }
    }
    state.SetItemsProcessed(state.iterations() * messages.size());
    // Seconds per body (printed with an SI prefix, "u" for microseconds).
    state.counters["time_per_body"] = benchmark::Counter(double(messages.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(ImportAndRenderBodies)->Unit(benchmark::kMillisecond)->Iterations(1);

// Bodies a peer can send to stall the field: many "&" (each once searched for ";" to
// the end of the text), one unbroken word (broken anew at every line), and bodies at
// the size bound. Each is read, laid out and painted as a bubble does.
QString worstCaseMessage(int kind)
{
    ChatBody body;
    switch (kind) {
    case 0:
        // Bare in the markup, as a peer may write it.
        body.htmlText
            = QStringLiteral("<P ALIGN=\"LEFT\">") + QString(200000, u'&') + QStringLiteral("</P>");
        break;
    case 1:
        body = ChatBody::fromTypedText(QString(160000, u'x'));
        break;
    case 2: {
        // As large as a body may be, of one word.
        const QString shell = ChatBody::fromTypedText(QString()).toDocument();
        body = ChatBody::fromTypedText(QString(1024 * 1024 - shell.size(), u'x'));
        break;
    }
    default: {
        const QString shell = ChatBody::fromTypedText(QString()).toDocument();
        QString words;
        while (words.size() + 6 < 1024 * 1024 - shell.size())
            words += QStringLiteral("words ");
        body = ChatBody::fromTypedText(words);
        break;
    }
    }
    return body.toMessage();
}

void WorstCaseBodies(benchmark::State& state)
{
    const QString message = worstCaseMessage(int(state.range(0)));
    QImage canvas(260, 200, QImage::Format_ARGB32_Premultiplied);
    bool read = false;
    for (auto _ : state) {
        std::optional<ChatBody> body = ChatBody::fromMessage(message);
        read = body.has_value();
        Parlevox field;
        field.html = true;
        field.setSize(260, 8);
        if (body)
            field.importXML(*body);
        field.setSize(260, int(field.textfield()->scrollHeight()) + 8);
        QPainter painter(&canvas);
        field.render(&painter);
        benchmark::DoNotOptimize(field.contentLength());
    }
    state.counters["chars"] = double(message.size());
    state.counters["read"] = read ? 1 : 0;
}
// 0: 200,000 "&"; 1: a 160,000-character word; 2: 1 MiB of one word; 3: 1 MiB of words.
BENCHMARK(WorstCaseBodies)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
