#!/bin/sh
# Stands in for a game that has hung: it takes its commands and never answers. The kill test must
# fail on it rather than count the kill its watchdog deals as one more survived.
exec cat >/dev/null
