#!/usr/bin/env bash
# A one-node Slurm cluster on loopback (munged, slurmctld and slurmd from a configuration
# generated in a temporary folder, started and stopped here) runs an array of 4 shards of a
# population; merged, they must equal one machine's run byte for byte.
# Usage: slurm_test.sh MECHSHIFT   Exit 77 (skipped) only where it cannot run.
set -euo pipefail
mechshift=$(realpath "$1")

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: a Slurm daemon on this machine needs root"
  exit 77
fi
for tool in munged slurmctld slurmd sbatch squeue; do
  if ! command -v "$tool" >/dev/null; then
    echo "FAIL: $tool is missing: scripts/bootstrap installs munge and slurm-wlm"
    exit 1
  fi
done

tmp=$(mktemp -d /tmp/mechshift-slurm-XXXXXX)
chmod 755 "$tmp"
stop() {
  for daemon in slurmd slurmctld munged; do
    if [ -s "$tmp/$daemon.pid" ]; then kill "$(cat "$tmp/$daemon.pid")" 2>/dev/null || true; fi
  done
  sleep 0.5
  rm -rf "$tmp"
}
trap stop EXIT
show_logs() {
  for log in "$tmp"/*.log; do echo "--- $log"; tail -20 "$log"; done
}

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

mkdir -p "$tmp/state" "$tmp/spool" "$tmp/munge"
chmod 700 "$tmp/munge"
dd if=/dev/urandom of="$tmp/munge/munge.key" bs=1024 count=1 status=none
chmod 400 "$tmp/munge/munge.key"
munged --force --key-file="$tmp/munge/munge.key" --socket="$tmp/munge/munge.socket" \
  --pid-file="$tmp/munged.pid" --log-file="$tmp/munged.log" --seed-file="$tmp/munge/seed"

cpus=$(nproc)
cat > "$tmp/slurm.conf" <<CONF
ClusterName=mechshift
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort=$(free_port)
SlurmdPort=$(free_port)
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$tmp/munge/munge.socket
CredType=cred/munge
StateSaveLocation=$tmp/state
SlurmdSpoolDir=$tmp/spool
SlurmctldPidFile=$tmp/slurmctld.pid
SlurmdPidFile=$tmp/slurmd.pid
SlurmctldLogFile=$tmp/slurmctld.log
SlurmdLogFile=$tmp/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
SchedulerType=sched/builtin
ReturnToService=2
MpiDefault=none
NodeName=localhost NodeAddr=127.0.0.1 CPUs=$cpus State=UNKNOWN
PartitionName=test Nodes=localhost Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF=$tmp/slurm.conf
slurmctld -i
slurmd -N localhost
for _ in $(seq 50); do
  sinfo -h -o %T 2>/dev/null | grep -q idle && break
  sleep 0.2
done
if ! sinfo -h -o %T | grep -q idle; then
  echo "FAIL: the node never came up"; show_logs; exit 1
fi

run=(--players 8 --days 3 --seed 11 --jobs 2)
"$mechshift" simulate "${run[@]}" --out "$tmp/one" >/dev/null
"$mechshift" simulate "${run[@]}" --slurm-array 4 --out "$tmp/array"
for _ in $(seq 300); do
  [ -z "$(squeue -h -o %i)" ] && break
  sleep 0.2
done
if [ -n "$(squeue -h -o %i)" ]; then
  echo "FAIL: the array did not finish"; squeue; show_logs; exit 1
fi
"$mechshift" simulate merge "$tmp"/array/shard-* --out "$tmp/merged"
status=0
for file in "$tmp"/one/*; do
  if ! cmp -s "$file" "$tmp/merged/$(basename "$file")"; then
    echo "FAIL: $(basename "$file") of the merged shards differs from one run's"; status=1
  fi
done
[ $status -eq 0 ] || { cat "$tmp"/array/slurm-*.log; show_logs; }
[ $status -eq 0 ] && echo "4 shards on Slurm, merged: the same files as one run"
exit $status
