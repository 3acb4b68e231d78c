#pragma once

#include "labels/label_definition.h"

#include <functional>
#include <memory>

class QWidget;

namespace data {
class TDataSource;
class TTable;
class TXbEngine;
} // namespace data
namespace layout {
class TGLabelPanel;
}

namespace labels {

// What a label design screen works with besides the definition: the address table whose
// current record its data objects show (with its engine and data source, for the record
// buttons), and the label definition table.
struct DesignContext {
    data::TTable* addresses = nullptr;
    data::TXbEngine* addressEngine = nullptr;
    data::TDataSource* addressSource = nullptr;
    data::TTable* definitions = nullptr;
    data::TXbEngine* definitionEngine = nullptr;
};

// The label design screen as the setup screen's New and Modify use it. The setup screen
// empties the screen's surface and loads the definition's layout into it, then calls Edit
// with its working copy; on OK it stores the working copy and saves the surface's layout.
class LabelDesignScreen {
public:
    virtual ~LabelDesignScreen() = default;

    // The surface the layout is designed on: the label's size, bound to the address table.
    virtual layout::TGLabelPanel& Surface() = 0;
    // Shows the screen modally for the working copy (for a new definition its description
    // reads "<New Label>"). Answers platform::ResultOk when the user saved: the working copy
    // then holds the description, geometry, paper, shape, template data and art, and the
    // surface the objects (none outside the label). Otherwise platform::ResultCancel, and
    // nothing the screen changed is to be stored.
    virtual int Edit(LabelDefinition& working, bool newDefinition) = 0;
};

using LabelDesignFactory =
    std::function<std::unique_ptr<LabelDesignScreen>(const DesignContext&, QWidget* parent)>;

// The screen New and Modify open: the one made by the installed factory, else the built-in
// one (TLabelDesignScreen).
std::unique_ptr<LabelDesignScreen> MakeLabelDesignScreen(const DesignContext& context,
                                                         QWidget* parent);
// Installs the factory of the design screen; an empty one restores the built-in screen.
void SetLabelDesignFactory(LabelDesignFactory factory);

} // namespace labels
