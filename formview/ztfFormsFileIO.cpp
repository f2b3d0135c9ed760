#include "formview/ztfFormsFileIO.h"

#include "formview/ztfReturnDocument.h"

void ztfFormsFileIO::MakeCurrent(ztfDocument* document) {
    if (StartNavigator(document))
        return;
    ztfReturnFileIO::MakeCurrent(document);
    auto* returnDocument = dynamic_cast<ztfReturnDocument*>(document);
    if (zfsForm* start = returnDocument ? returnDocument->GetStartForm() : nullptr)
        returnDocument->OpenForm(*start);
}
