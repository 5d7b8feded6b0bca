/*
 * These one-byte tags are what Amf0Reader switches on and Amf0Writer puts ahead of a value's body;
 * ObjectEnd differs in that it closes a property list instead of opening a value.
 */
#pragma once

#include <QtGlobal>

// The type markers of AMF0.
namespace Amf0Marker {
constexpr quint8 Number = 0x00;
constexpr quint8 Boolean = 0x01;
constexpr quint8 String = 0x02;
constexpr quint8 Object = 0x03;
constexpr quint8 Null = 0x05;
constexpr quint8 Undefined = 0x06;
constexpr quint8 EcmaArray = 0x08;
constexpr quint8 ObjectEnd = 0x09;
constexpr quint8 StrictArray = 0x0A;
constexpr quint8 Date = 0x0B;
constexpr quint8 LongString = 0x0C;
constexpr quint8 Unsupported = 0x0D;
constexpr quint8 XmlDocument = 0x0F;
constexpr quint8 TypedObject = 0x10;
} // namespace Amf0Marker
