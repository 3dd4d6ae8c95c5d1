// The check of GNSS baselines against their WGS network at 10^4 and 10^5 baselines, beside a peer in the same run:
// the same misclosures (network difference minus vector, turned into east, north and up at the reference point)
// over plain arrays whose point numbers were resolved before the timing, the floor for any check. Goal: the
// misclosures (BM_GpsCheckRows, against the points of a built network, found by name through the check's hash
// table, never a scan per baseline) grow at most 12× from 10^4 to 10^5 baselines. BM_GpsCheckPrepare times the whole
// check with the network build (no reference system: no map points, no refinement); the build's own growth (its
// benchmark GeoGpsWgsNetBench) bounds it. Before timing, every baseline of the exact net must
