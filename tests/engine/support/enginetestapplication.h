#ifndef ENGINETESTAPPLICATION_H
#define ENGINETESTAPPLICATION_H

#include "engineservices.h"
#include "testapplication.h"

// The application object of the engine's tests: a TestApplication that offers
// the engine its services like the program's application object does, with a
// task pool of a chosen size and a replaceable settings and user-data store.
class EngineTestApplication : public TestApplication, public EngineServices
{
    Q_OBJECT
public:
    // The pool gets the machine's default worker count.
    EngineTestApplication(int& argc, char** argv);
    // Deletes the pool first, as the program's application object does.
    ~EngineTestApplication() override;

    TaskManager* taskManager() const override;
    ApplicationData* applicationData() const override;

    // Replaces the pool by a new one with workerCount workers.
    void restartTaskManager(int workerCount);
    // Deletes the pool (running pieces end, queued pieces are dropped), as at
    // the end of a run; taskManager() is null afterwards.
    void deleteTaskManager();

    // The store handed to the engine; not owned. Null unless a test sets one.
    void setApplicationData(ApplicationData* data);

    static EngineTestApplication* instance();

private:
    TaskManager* m_taskManager = nullptr;
    ApplicationData* m_applicationData = nullptr;
};

#endif
