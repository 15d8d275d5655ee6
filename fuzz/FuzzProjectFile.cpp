// Project files (.asv) and transport files (.asvT) opened as the application opens them.
#include "document/ASHVALEDoc.h"
#include "FuzzInput.h"
#include "platform/Reporter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ashvale::CRecordingReporter reporter;
    for (int transport : {0, 1}) {
        ashvale::CASHVALEDoc doc(reporter);
        doc.m_bBatch = 1;  // no engine needed to read, no message boxes
        doc.m_bTransport = transport;
        doc.OnOpenDocument(ashvale::fuzz::AsFile(data, size, transport ? ".asvT" : ".asv"));
    }
    return 0;
}
