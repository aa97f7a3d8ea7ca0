#pragma once
// A bevel button with a caption and/or an icon. ButtonType 0 pushes (Action on each click), 1 toggles
// (a click flips Value, then Action), 2 sticks (a click sets Value true, then Action; code sets it back).
// Setting Value by code fires nothing. With HasMenu 1 or 2 a click shows the rows added with AddRow;
// choosing one sets MenuValue (from 0) and fires Action; dismissing the menu fires nothing. MouseDown sees a
// left press first and may take it.

#include <QWidget>  // complete type for Control.h

#include "framework/ui/ContextualMenus.h"
#include "framework/ui/Control.h"
#include "framework/ui/SettingsBatch.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QMenu;
class QToolButton;

namespace fw {

class Picture;

class BevelButton : public Control {
public:
    enum ButtonTypes { TypeButton = 0, TypeToggle = 1, TypeSticky = 2 };

    BevelButton(fw::Window& window, const QString& name, int index = -1);
    ~BevelButton() override;

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    std::shared_ptr<Picture> Icon() const { return icon_; }
    void setIcon(std::shared_ptr<Picture> picture);

    int ButtonType() const { return type_; }
    void setButtonType(int t);
    bool Value() const { return value_; }
    void setValue(bool v);

    int HasMenu() const { return hasMenu_; }
    void setHasMenu(int v);
    void AddRow(const QString& text);
    void AddSeparator();
    void DeleteAllRows();
    int MenuCount() const { return int(rows_.size()); }
    QString MenuRow(int row) const;
    int MenuValue() const { return menuValue_; }
    void setMenuValue(int row);

    // Design settings the program sets; stored (caption alignment 0 flush left .. 3 centre; placement 1 to
    // the right of the icon, 2 left, 3 below, 4 above).
    int CaptionAlign() const { return captionAlign_; }
    void setCaptionAlign(int v) { captionAlign_ = v; }
    int CaptionPlacement() const { return captionPlacement_; }
    void setCaptionPlacement(int v);
    int Bevel() const { return bevel_; }
    void setBevel(int v) { bevel_ = v; }
    QString TextFont() const { return font_; }
    void setTextFont(const QString& name);
    double TextSize() const { return size_; }
    void setTextSize(double size);
    bool Bold() const { return bold_; }
    void setBold(bool v);

    // Clicks as the user would (with a menu: shows it).
    void Push();
    // Chooses a menu row as the user would (out of range: nothing).
    void chooseMenuRow(int row);
    // The menu shown at the last click (none before a click shows one).
    QMenu* menu() const { return menu_.get(); }

    std::function<void()> Action;
    // A left press at (x, y) of the button; returning true takes the press (a drag started from the button, say):
    // the button is then neither pushed in nor clicked.
    std::function<bool(int x, int y)> MouseDown;
    // A right click (ContextualMenus.h).
    ConstructContextualMenuEvent ConstructContextualMenu;
    ContextualMenuActionEvent ContextualMenuAction;

    QToolButton* button() const;

protected:
    QString ownAccessibleName() const override { return Caption(); }
    bool pictureButton() const override { return Caption().isEmpty() && icon_ != nullptr; }
    bool widgetEvent(QEvent* event) override;

private:
    template <class>
    friend class Batch;
    void applyDue(unsigned) { applyLook(); }
    void clicked();
    void applyLook();

    QString caption_;
    std::shared_ptr<Picture> icon_;
    int type_ = TypeButton;
    bool value_ = false;
    int hasMenu_ = 0;
    QStringList rows_;  // "-" is a separator
    int menuValue_ = -1;
    int captionAlign_ = 3, captionPlacement_ = 1, bevel_ = 0;
    QString font_ = "System";
    double size_ = 0;
    bool bold_ = false;
    std::unique_ptr<QMenu> menu_;
    SettingsBatch batch_;
};

}  // namespace fw
