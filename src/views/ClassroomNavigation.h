#pragma once

class View;
class ViewNavigator;

// How the view stack comes to show the classroom, and whether it shows it.
class ClassroomNavigation {
public:
    ClassroomNavigation() = delete;

    // Turns the screen to landscape and shows the classroom: in place of a classroom that
    // is open (a second visit replaces the first), else over the active view.
    static void pushClassroom(ViewNavigator& navigator);
    static bool isClassroom(const View* view);
};
