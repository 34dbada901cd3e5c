#pragma once

class EntityLabels;
class OdDbDatabase;

// The drawing that kurvel-host opens when it is given none: arcs (one on a locked layer), a line,
// two curved texts (one on a locked layer), text styles of every kind a text can meet (TrueType,
// shape font, a shape-file entry, one from an external reference) and "TEXTSIZE" 2.5.
namespace BuiltInDrawing {

// The TrueType faces and shape fonts that the host reports as installed while it runs.
void installFonts();
// Fills an empty database and names its entities ARC1.., LINE1, CTEXT1...
void build(OdDbDatabase& database, EntityLabels& labels);

}  // namespace BuiltInDrawing
