#include "enginetestapplication.h"

#include "taskmanager.h"

EngineTestApplication::EngineTestApplication(int& argc, char** argv)
    : TestApplication(argc, argv)
    , m_taskManager(new TaskManager)
{
}

EngineTestApplication::~EngineTestApplication()
{
    deleteTaskManager();
}

TaskManager* EngineTestApplication::taskManager() const
{
    return m_taskManager;
}

ApplicationData* EngineTestApplication::applicationData() const
{
    return m_applicationData;
}

void EngineTestApplication::restartTaskManager(int workerCount)
{
    deleteTaskManager();
    m_taskManager = new TaskManager(workerCount);
}

void EngineTestApplication::deleteTaskManager()
{
    // The member stays set while the pool shuts down: pieces that are still
    // running may queue or remove pieces on it until the workers have ended.
    delete m_taskManager;
    m_taskManager = nullptr;
}

void EngineTestApplication::setApplicationData(ApplicationData* data)
{
    m_applicationData = data;
}

EngineTestApplication* EngineTestApplication::instance()
{
    return qobject_cast<EngineTestApplication*>(QCoreApplication::instance());
}
