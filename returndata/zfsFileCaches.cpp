#include "returndata/zfsFileCaches.h"

std::vector<zfsFileCaches::FieldText>& zfsFileCaches::TextSave::FieldsOf(const zfdFormDef* definition) {
    DefinitionFields* place = &definitionFields[0];
    for (DefinitionFields& kept : definitionFields) {
        if (definition && kept.definition == definition) {
            place = &kept;
            break;
        }
        if (kept.used < place->used)
            place = &kept;
    }
    if (!definition || place->definition != definition) {
        place->definition = definition;
        place->fields.clear();
    } else if (place->headsGrown != headsGrown) {
        for (FieldText& text : place->fields) {
            if (text.heads) {
                text.rows = text.heads->rows.data();
                text.rowCount = text.heads->rows.size();
            }
        }
    }
    place->headsGrown = headsGrown;
    place->used = ++definitionsUsed;
    return place->fields;
}
