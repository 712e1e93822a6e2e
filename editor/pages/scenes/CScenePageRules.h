#pragma once
// What the scene list page decides, without a window: adding panorama pictures as scenes,
// deleting, moving and re-kinding scenes, the rows of the list and what the controls show of
// the selected scene. The list control stands behind a port (the page's list in the program,
// a fake in tests); the other pages are reached through the page registry.
//
// Before a scene is destroyed both scene pages forget it and its frames leave the tour paths;
// afterwards the rows are rebuilt, so nothing keeps a pointer or path into it. Each add,
// delete, move and change of kind ends with the slide show following the scenes. UI thread
// only.

#include "platform/ui/ModalServices.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class CPageRegistry;
class CProgramSettings;
class CProject;
class CScene;

// The page's list of scene rows: file name, kind, scene name and image path.
class CSceneRowsPort {
public:
    using RowTexts = std::array<std::string, 4>;

    virtual ~CSceneRowsPort() = default;
    virtual int GetRowCount() const = 0;
    virtual void DeleteAllRows() = 0;
    virtual void InsertRow(int position, const RowTexts& texts) = 0;
    virtual void DeleteRow(int row) = 0;
    // The selected rows, ascending.
    virtual std::vector<int> GetSelectedRows() const = 0;
    // Selects and focuses the row; the others keep their state.
    virtual void SelectRow(int row) = 0;
    virtual void DeselectAll() = 0;
    virtual int TextWidth(const std::string& text) const = 0;
    virtual void SetColumnWidth(int column, int width) = 0;
    virtual void SetRedraw(bool on) = 0;
    // The program's main window takes no input while pictures are added.
    virtual void EnableMainWindow(bool enable) = 0;
};

class CScenePageRules {
public:
    // The largest picture a scene takes.
    static constexpr int kMaxImageWidth = 8000;
    static constexpr int kMaxImageHeight = 4000;

    // Everything named must outlive the rules; owner owns the boxes and the file dialog.
    CScenePageRules(CProject& project, CProgramSettings& settings, CPageRegistry& pages,
                    platform::ui::ModalServices& modal, CSceneRowsPort& rows,
                    platform::ui::WindowHandle owner);

    // Asks for pictures (several at once, previewed) and adds each that is a picture of at most
    // 8000 x 4000 pixels and not a scene yet as a scene of the kind; a box for each one that
    // is not a picture or is too large. The last row is selected afterwards, also when nothing
    // was added. False when the dialog was cancelled (nothing changed).
    bool AddImages(int kind);
    // Deletes the selected scenes, asking once when a tour path shows one of them; then the
    // row after the last deleted one is selected, when there is one.
    void DeleteSelected();
    // Moves the selected scenes one place up or down, unless one of them is at that end.
    void MoveUp();
    void MoveDown();
    // Gives the first selected scene the kind and the kind's default view.
    void ChangeKind(int kind);
    // Rebuilds the rows from the project, keeping the selected positions.
    void RefillList();
    // Selects only the scene's row; no row for a path no scene has.
    void SelectSceneByPath(const std::string& imagePath);
    // The last selected row's scene; empty for none.
    std::string GetSelectedScenePath() const;

    // What the controls may do with the project's scenes now.
    struct Enabling {
        bool kinds = false;   // the kind buttons and the details
        bool remove = false;  // at least one scene
        bool move = false;    // at least two
    };
    Enabling GetEnabling() const;

    // What the page shows of the first selected scene; its file size and, when never taken,
    // its pixel size are refreshed from the file first. None without a selected scene.
    struct Details {
        std::string imagePath;
        std::string fileSize;    // kilobytes
        std::string dimensions;  // "width*height"
        int kind = 0;
    };
    std::optional<Details> SelectedDetails();

    // Kilobytes as the page writes them: two significant digits between 0 and 1 (0.53, 0.5),
    // else the whole part (1534 for 1534.8).
    static std::string FormatFileSize(float kilobytes);
    // The kind's text in the list; a kind outside 0-4 reads as a flat picture.
    static std::string KindText(int kind);
    // The widest text of each column so far, for the run.
    static std::array<int, 4> ColumnWidest() { return s_widest; }

private:
    CSceneRowsPort::RowTexts RowTextsOf(const CScene& scene) const;
    void InsertSceneRow(int sceneIndex, int position);
    void SetDefaults(CScene& scene, int kind);
    // Adds the picture as a scene; false (after its box, if any) when it is not taken.
    bool AddImage(int kind, const std::string& path);
    int DeleteScenes(const std::vector<int>& rows);

    static inline std::array<int, 4> s_widest{100, 100, 100, 500};

    CProject* m_project;
    CProgramSettings* m_settings;
    CPageRegistry* m_pages;
    platform::ui::ModalServices* m_modal;
    CSceneRowsPort* m_rows;
    platform::ui::WindowHandle m_owner;
};
