// The base of every child window of the main window: the navigator and each
// window the form switcher opens by form key.
//
// How a child window lives (every later window follows it):
// - The form switcher creates it (its row's factory), puts it into the main
//   window's area (AttachTo), runs its Load once, then shows it. A window
//   unloaded and selected again is a new instance: it loads afresh.
// - Load sets bAllowUnload false and gives the window the common appearance;
//   a window's own Load calls the base first, then places itself
//   (PlaceBesideNavigator for the editors), sets its captions (InitForm) and
//   shows its data (ShowConf).
// - The user cannot close it: a close request is refused while bAllowUnload is
//   false. Only the form switcher and the exit path set it true, right before
//   they call Unload, which destroys the window.
#pragma once

#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>

class QMdiArea;
class QMdiSubWindow;

namespace corvadet::ui {

// Some window of the settings (the communication window, an editor) has
// loaded in this run; never cleared. They save on unload only once it is set.
inline bool gbFormLoaded = false;

// Where the editors go: the navigator's frame in the area and the main
// window's recorded width (twips). The main window installs the hook when it
// loads; without it (or while it answers nothing) a window keeps its place.
struct EditorRoom {
    QRect navigator;
    int mainWidthTwips = 0;
};
using EditorRoomHook = std::function<std::optional<EditorRoom>()>;
void SetEditorRoom(EditorRoomHook hook);

// The navigator takes the keyboard (a window's button for going on to another
// table). The main window installs what does it; without it nothing happens.
void SetNavigatorFocus(std::function<void()> hook);
void GiveNavigatorFocus();

class ChildWindow : public QWidget {
public:
    ChildWindow();

    // Unload permission.
    bool bAllowUnload() const { return allowUnload_; }
    void bAllowUnload(bool allow) { allowUnload_ = allow; }

    // Runs once, after AttachTo and before the window shows.
    virtual void Load();

    // Puts the window into `area` as a sub-window, hidden until ShowChild.
    void AttachTo(QMdiArea& area);
    QMdiSubWindow* SubWindow() const { return subWindow_; }
    // Shows the window modeless in its area.
    void ShowChild();

    // Closes and destroys the window (its sub-window goes with it). Refused,
    // false, while bAllowUnload is false.
    bool Unload();

    // The end of a run: what the window shows is read again from the
    // selected register's folder by `refresh` (its form key's refresh). A
    // window with an entry shown keeps that entry where the refresh lets go
    // of it.
    virtual void ReadAfresh(const std::function<void()>& refresh) { refresh(); }

protected:
    // The editors' place: to the right of the navigator, as high as it, as wide
    // as the main window's width leaves less 300 twips.
    void PlaceBesideNavigator();
    // Sets the size of the window's frame in its area.
    void SetFrameGeometry(int left, int top, int width, int height);

    // Runs when an unload goes ahead, before the window is destroyed.
    virtual void Form_Unload() {}

private:
    friend class ChildSubWindow;

    bool allowUnload_ = false;
    QMdiSubWindow* subWindow_ = nullptr;
};

}  // namespace corvadet::ui
