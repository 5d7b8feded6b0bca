#pragma once

#include "model/Record.h"

#include <QList>

// The classroom video area's sizes and its teacher rule, for an area W pixels wide: a
// 16:9 teacher area over a strip of student tiles whose height is 148/293 of it.
class VideoAreaRules {
public:
    VideoAreaRules() = delete;

    // The role number of a record: the leading whole number of its `role`, else 0.
    static int role(const Record& entry);
    // Teacher roles (3, 4, 5) show in the teacher area; the others in the strip.
    static bool isTeacher(const Record& entry);
    static bool hasStudent(const QList<RecordPtr>& entries);

    // W x 9 / 16, not cut.
    static double teacherHeight(int width);
    // The strip's height, cut toward zero; 0 without a student.
    static int stripHeight(int width, bool hasStudent);
    // The height the area asks for after any change of its tiles.
    static int wantedHeight(int width, bool hasStudent);
    // What the show button asks for: teacher area and strip, not cut (it may differ from
    // wantedHeight by one pixel).
    static double shownHeight(int width);
    // The student tile's width.
    static int studentWidth(int width) { return width / 2; }
};
