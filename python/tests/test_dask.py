# SPDX-License-Identifier: GPL-3.0-or-later
"""horizon and law over a Dask cluster of two worker processes give the
table and keys one machine gives."""

import pandas.testing
import pytest

import trefomat

distributed = pytest.importorskip("distributed")
# Debian's tornado warns of its own event loop calls as the cluster starts.
pytestmark = pytest.mark.filterwarnings("ignore::DeprecationWarning")


@pytest.fixture(scope="module")
def client():
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1,
                                  processes=True, dashboard_address=None,
                                  silence_logs=40) as cluster, \
            distributed.Client(cluster) as c:
        yield c


@pytest.mark.parametrize("options", [
    {"offset_x": [0.1, 0.01, 0.001], "precision": ["single", "double"],
     "ticks": 3000},
    {"ensemble": 5, "radius": [0.01, 1e-4], "seed": 2, "ticks": 3000},
])
def test_a_cluster_gives_one_machines_table(client, options):
    alone = trefomat.horizon(jobs=1, **options)
    spread = trefomat.horizon(client=client, **options)
    pandas.testing.assert_frame_equal(spread, alone)
    assert spread.attrs == alone.attrs


@pytest.mark.parametrize("options", [
    {"tsv": False, "lambda_": 0.0123},
    {"tsv": True, "across_spacing": 300, "start": "60,40,1,0.5,140,43,-1,0.25",
     "from_": 100},
])
def test_law_over_a_cluster_gives_one_machines_result(client, options):
    law = {"decades": (3, 5), "ensemble": 2, "references": 3,
           "digits": [20, 25], "ticks": 4000, "spacing": 2000, **options}
    alone = trefomat.law(jobs=1, **law)
    spread = trefomat.law(client=client, **law)
    if options["tsv"]:
        pandas.testing.assert_frame_equal(spread, alone)
        assert spread.attrs == alone.attrs
    else:
        assert list(spread) == list(alone)
        for name, value in alone.items():  # NaN where no spread is measured
            assert spread[name] == value or (value != value
                                             and spread[name] != spread[name])


def test_a_summary_is_summed_in_one_place(client):
    with pytest.raises(ValueError, match="summary"):
        trefomat.horizon(ensemble=2, radius=[0.01], summary=True,
                         client=client)
