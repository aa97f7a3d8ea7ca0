#pragma once
// Every core of the machine kept busy while the object lives, as another program's load keeps them: `stress-ng
// --cpu <cores>` where it is installed, else as many spinning processes of our own, in a session of their own
// (the scheduler shares the cores between sessions first). They end with the object, and with this process
// too should it die first. Shared by the tests that must hold on a busy machine and by the benchmarks' rows
// under load.

#include <QString>

#include <sys/types.h>

namespace orvtest {

class MachineOccupee {
public:
    // `coeurs`: how many workers, every core when 0.
    explicit MachineOccupee(int coeurs = 0);
    ~MachineOccupee();
    MachineOccupee(const MachineOccupee&) = delete;
    MachineOccupee& operator=(const MachineOccupee&) = delete;
    bool active() const { return meneur_ > 0; }
    // What keeps the cores busy: "stress-ng --cpu 15" or "15 spinning processes".
    const QString& quoi() const { return quoi_; }

private:
    pid_t meneur_ = -1;  // stress-ng, or the leader of our spinners
    QString quoi_;
};

}  // namespace orvtest
