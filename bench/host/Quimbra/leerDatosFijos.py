"""Fixed data for the benchmark: nothing is opened."""
rutaBD = "bench.sqlite"
fabricante = u"bench"
