// The yardstick of the browse benchmark: a plain client of the same OPC UA package, written as
// its documentation suggests, browsing the same server. It loads the umbrella package, opens
// an anonymous session without security, browses the Objects folder a level at a time (every
// node of a level in requests of 1,000, continuation points followed), reads the data type
// and access level of every variable in requests of 1,000, and prints the variable count.
// Argument: the endpoint.
"use strict";

for (const k of ["log", "info", "warn", "debug", "trace"])
    console[k] = (...args) => process.stderr.write(args.map(String).join(" ") + "\n");

const opcua = require("node-opcua");

const CHUNK = 1000;

async function main() {
    const client = opcua.OPCUAClient.create({
        endpointMustExist: false,
        connectionStrategy: { maxRetry: 0, initialDelay: 100, maxDelay: 200 },
    });
    await client.connect(process.argv[2]);
    const session = await client.createSession();
    const seen = new Set();
    const variables = [];
    let level = [opcua.resolveNodeId("ObjectsFolder")];
    while (level.length) {
        const next = [];
        for (let i = 0; i < level.length; i += CHUNK) {
            let results = await session.browse(level.slice(i, i + CHUNK).map((nodeId) => ({
                nodeId, browseDirection: opcua.BrowseDirection.Forward,
                referenceTypeId: "HierarchicalReferences", includeSubtypes: true,
                nodeClassMask: opcua.NodeClassMask.Object | opcua.NodeClassMask.Variable,
                resultMask: 63,
            })));
            while (results.length) {
                const points = [];
                for (const r of results) {
                    for (const ref of r.references || []) {
                        const key = ref.nodeId.toString();
                        if (seen.has(key)) continue;
                        seen.add(key);
                        next.push(ref.nodeId);
                        if (ref.nodeClass === opcua.NodeClass.Variable) variables.push(ref.nodeId);
                    }
                    if (r.continuationPoint && r.continuationPoint.length) points.push(r.continuationPoint);
                }
                results = points.length ? await session.browseNext(points, false) : [];
            }
        }
        level = next;
    }
    for (let i = 0; i < variables.length; i += CHUNK) {
        const nodes = [];
        for (const nodeId of variables.slice(i, i + CHUNK)) {
            nodes.push({ nodeId, attributeId: opcua.AttributeIds.DataType });
            nodes.push({ nodeId, attributeId: opcua.AttributeIds.AccessLevel });
        }
        await session.read(nodes);
    }
    await new Promise((resolve) => process.stdout.write(JSON.stringify({ count: variables.length }) + "\n", resolve));
    try { await session.close(); await client.disconnect(); } catch (e) { /* the count is out */ }
    process.exit(0);
}

main().catch((e) => {
    process.stdout.write(JSON.stringify({ error: String(e && e.message || e) }) + "\n", () => process.exit(1));
});
