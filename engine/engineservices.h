#ifndef ENGINESERVICES_H
#define ENGINESERVICES_H

class ApplicationData;
class TaskManager;

// What the engine needs of the running application object: the task pool and
// the settings and user-data store. The program's application object (and the
// engine's test application) derives from its toolkit base and from this
// interface, so the engine never depends on the program itself.
class EngineServices
{
public:
    virtual ~EngineServices();

    // The task pool; null once the pool is gone at shut-down.
    virtual TaskManager* taskManager() const = 0;
    // The settings and user-data store.
    virtual ApplicationData* applicationData() const = 0;

    // The running application object, or null when it offers no engine services.
    static EngineServices* instance();
};

#endif
