/*
 * Keeps the names as Latin-1 constants, which compare with a QString without a conversion to one
 * first; the comparison is case sensitive, so the spelling must match exactly.
 */
#pragma once

#include <QString>

// Command, call and handler names of the RTMP command messages.
namespace RtmpCommandName {

inline constexpr QLatin1String Connect("connect");
inline constexpr QLatin1String Result("_result");
inline constexpr QLatin1String Error("_error");
inline constexpr QLatin1String OnStatus("onStatus");
inline constexpr QLatin1String CreateStream("createStream");
inline constexpr QLatin1String DeleteStream("deleteStream");
inline constexpr QLatin1String Publish("publish");
inline constexpr QLatin1String Play("play");
inline constexpr QLatin1String Pause("pause");
inline constexpr QLatin1String OnBWCheck("onBWCheck");
// The leading @ is part of the name.
inline constexpr QLatin1String SetDataFrame("@setDataFrame");
inline constexpr QLatin1String OnMetaData("onMetaData");
inline constexpr QLatin1String LiveType("live");

} // namespace RtmpCommandName
