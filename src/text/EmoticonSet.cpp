/*
 * Holds the fixed table of emoticons and finds entries by plain name or by src key. The other
 * functions build the asset and qualified names from an entry, and picture has EmoticonPainter
 * draw it. Returned pointers and references lead into the static table, so they stay valid and
 * callers must not free them.
 */
#include "text/EmoticonSet.h"

#include "text/EmoticonPainter.h"

#include <QHash>

namespace {

const QString kPackage = QStringLiteral("components.Chat.Action");
const QString kLead = QStringLiteral("EmotionWindow_face_");
const QString kMiddle = QStringLiteral("_no_");

// Name, number and picker label of every emoticon, in the set's order.
constexpr std::array<Emoticon, 28> kEmoticons { {
    { "knock", 1, "敲打" },
    { "titter", 2, "偷笑" },
    { "struggle", 3, "奋斗" },
    { "quiet", 4, "安静" },
    { "laugh", 5, "大笑" },
    { "curse", 6, "咒骂" },
    { "bye", 7, "再见" },
    { "cute", 8, "可爱" },
    { "mad", 9, "抓狂" },
    { "ohmy", 10, "惊讶" },
    { "wronged", 11, "委屈" },
    { "smile", 12, "微笑" },
    { "envy", 13, "羡慕" },
    { "angry", 14, "发怒" },
    { "sad", 15, "难过" },
    { "tongue", 16, "调皮" },
    { "applaud", 17, "鼓掌" },
    { "proud", 18, "得意" },
    { "awkward", 19, "尴尬" },
    { "doubt", 20, "疑问" },
    { "wail", 21, "大哭" },
    { "panic", 22, "惊恐" },
    { "shy", 23, "害羞" },
    { "crazy", 24, "疯了" },
    { "flower", 25, "鲜花" },
    { "shutup", 26, "闭嘴" },
    { "fastcry", 27, "快哭了" },
    { "cry", 28, "流泪" },
} };

// Built on the first call and kept. Each emoticon goes in under both spellings, so 28 entries give
// 56 keys, and a lookup needs no parsing of the src.
const QHash<QString, const Emoticon*>& bySrc()
{
    static const QHash<QString, const Emoticon*> table = [] {
        QHash<QString, const Emoticon*> keys;
        for (const Emoticon& emoticon : kEmoticons) {
            const QString asset = EmoticonSet::assetName(emoticon);
            keys.insert(kPackage + QStringLiteral("::") + asset, &emoticon);
            keys.insert(kPackage + QLatin1Char('.') + asset, &emoticon);
        }
        return keys;
    }();
    return table;
}

} // namespace

const std::array<Emoticon, 28>& EmoticonSet::all()
{
    return kEmoticons;
}

QString EmoticonSet::assetName(const Emoticon& emoticon)
{
    // For "knock" with number 1 this gives "EmotionWindow_face_knock_no_1".
    return kLead + QLatin1String(emoticon.name) + kMiddle + QString::number(emoticon.number);
}

QString EmoticonSet::qualifiedName(const Emoticon& emoticon)
{
    return kPackage + QStringLiteral("::") + assetName(emoticon);
}

const Emoticon* EmoticonSet::named(const QString& name)
{
    for (const Emoticon& emoticon : kEmoticons) {
        if (name == QLatin1String(emoticon.name))
            return &emoticon;
    }
    return nullptr;
}

const Emoticon* EmoticonSet::find(const QString& src)
{
    return bySrc().value(src, nullptr);
}

QImage EmoticonSet::picture(const Emoticon& emoticon)
{
    // The cache is keyed by number, so numbers must stay unique or two emoticons would share one
    // picture. Returned images share their pixels until someone changes a copy, which then
    // detaches and leaves the cached one as it was.
    static QHash<int, QImage> painted;
    auto found = painted.find(emoticon.number);
    if (found == painted.end())
        found
            = painted.insert(emoticon.number, EmoticonPainter::paint(emoticon.name, kPictureSize));
    return found.value();
}
