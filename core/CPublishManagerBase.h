#pragma once
// What the publish routine and the progress dialog see of the publish manager. Preview and
// Publish start the job on a worker thread and return at once; the job reports through the
// progress listener.

#include "platform/ui/ModalServices.h"

#include <string>

class CProgressListener;
class CVirtualTourType;  // the loaded project document's root element

class CPublishManagerBase {
public:
    // Starts a preview job into a temporary folder; the path of the page it will write.
    virtual std::string Preview() = 0;
    // Starts a job to the output chosen in the project's publish options.
    virtual void Publish() = 0;
    virtual void SetProjectFile(std::string path) = 0;
    virtual void SetDocument(const CVirtualTourType& root) = 0;
    // The owner of the job's message boxes.
    virtual void SetOwnerWindow(platform::ui::WindowHandle owner) = 0;
    // Asks the running job to stop at its next step.
    virtual void Cancel() = 0;
    virtual void SetProgressListener(CProgressListener* listener) = 0;
    virtual ~CPublishManagerBase() = default;
};
